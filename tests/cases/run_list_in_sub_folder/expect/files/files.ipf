.* created by VIRLO V1.1
:userdoc.
:title.Filelist of  files
:h1.files
:p.
:lines align=left.
:font facename=Courier size=10x10.
                  The Tiny BBS  -  File List
 Call us at +1 555 0199.

:elines.

:h1.VIRLO
:p.
:lines align=center.
:p.

this document has been created by
:font facename=Helv size=24x18.

VIRLO Version 1.1
:font facename=default.

a converter of mailbox file lists into online documents
:elines.

:font facename=Courier size=10x10.
:lines align=left.
:p.

Questions about the files listed here&colon. please ask the sysop
of the system that published this list.
:font facename=default.
:p.
:elines.


:h1.Mail
:p.Group: Mail
:p.1 Areas
:sl compact.
:li.   Nodelists
:esl.
:h2.Nodelists
:p.
:hp2. Group&colon. Mail,  Name&colon. Nodelists:ehp2.
:i1.Nodelists  {Mail}
:lines align=left.
:font facename=Courier size=10x10.
====================================
 Area 1 &colon. Nodelists
 Weekly lists for zone 1.
:elines.
:font facename=default.
:dl break=fit tsize=40.
:dt.NODELIST.A23  312456 06-09-95 
:dd.Fidonet nodelist for day 223
:dt.NODEDIFF.A30    8123 06-16-95*
:dd.Nodelist difference file
:edl.


:h1._group undefined
:p.Group: _group undefined
:p.1 Areas
:sl compact.
:li.   Games
:esl.
:h2.Games
:p.
:hp2. Group&colon. _group undefined,  Name&colon. Games:ehp2.
:i1.Games  {_group undefined}
:lines align=left.
:font facename=Courier size=10x10.
====================================
 Area 2 &colon. Games
 Games for DOS &amp. OS/2.
:elines.
:font facename=default.
:dl break=fit tsize=40.
:dt.CHESS.ZIP      20480 01-02-95 
:dd.Chess&colon. a board game, with a built-in clock
:edl.


:h1.Trailer
:lines align=left.
:font facename=Courier size=10x10.
:p.

------------------------------------
 Thanks for calling!
:elines.

:euserdoc.